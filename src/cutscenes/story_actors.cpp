/*
 * Registers the story actors' classes under their string names, through static objects whose
 * constructors do the work during static initialisation. The totem and the ice cream machine also
 * bind fields to names; the others register the name alone.
 */
#include "cutscenes/story_actors.h"

#include "engine/kind.h"

namespace kv {
namespace {
KindRegistration<oCS_Vexhollow4> reg_vexhollow4("oCS_Vexhollow4");
KindRegistration<oCS_Junglor> reg_junglor("oCS_Junglor");
KindRegistration<oGlimTotem> reg_totem("oGlimTotem", [](KindBuilder<oGlimTotem>& k) {
    // The string is the name the field is registered by, separate from the C++ member, so renaming
    // one does not rename the other.
    k.var("shake", &oGlimTotem::shake);
    k.var("done", &oGlimTotem::done);
});
KindRegistration<oCS_monk> reg_monk("oCS_monk");
KindRegistration<oCS_musician> reg_musician("oCS_musician");
KindRegistration<oCS_guitar> reg_guitar("oCS_guitar");
KindRegistration<oCS_quilbo> reg_quilbo("oCS_quilbo");
KindRegistration<oCS_quilbo2> reg_quilbo2("oCS_quilbo2");
KindRegistration<oCS_clown> reg_clown("oCS_clown");
KindRegistration<oCS_painter> reg_painter("oCS_painter");
KindRegistration<oCS_jesterfriend> reg_jesterfriend("oCS_jesterfriend");
KindRegistration<oCS_finalnpc> reg_finalnpc("oCS_finalnpc");
KindRegistration<oCS_darkmagician> reg_darkmagician("oCS_darkmagician");
KindRegistration<oCS_icecreammachine> reg_icecream("oCS_icecreammachine", [](KindBuilder<oCS_icecreammachine>& k) {
    k.var("canhit", &oCS_icecreammachine::canhit);
});
}  // namespace
}  // namespace kv
