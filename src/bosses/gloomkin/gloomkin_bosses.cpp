/*
 * Registers the three Gloomkin bosses as kinds under their names and exposes the `escape` each
 * inherits from GloomkinBody, so the same flag can be reached by name on all three.
 */
#include "bosses/gloomkin/gloomkin_bosses.h"

#include "engine/kind.h"

namespace kv {
namespace {
KindRegistration<oGloomkin1> reg_oGloomkin1("oGloomkin1", [](KindBuilder<oGloomkin1>& k) {
    k.var("escape", &oGloomkin1::escape);
});
KindRegistration<oGloomkin2> reg_oGloomkin2("oGloomkin2", [](KindBuilder<oGloomkin2>& k) {
    k.var("escape", &oGloomkin2::escape);
});
KindRegistration<oGloomkin3> reg_oGloomkin3("oGloomkin3", [](KindBuilder<oGloomkin3>& k) {
    k.var("escape", &oGloomkin3::escape);
});
}  // namespace
}  // namespace kv
