/*
 * Constructs one KindRegistration per screen class at namespace scope, tying the C++ type to its
 * kind name.
 */
#include "shops/shop_screens.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oPictureMagician> reg_magician("oPictureMagician");
KindRegistration<oPictureShop> reg_shop("oPictureShop");
KindRegistration<oPictureQuilbo> reg_quilbo("oPictureQuilbo");
KindRegistration<oFennorashop> reg_fennorashop("oFennorashop");
}  // namespace
}  // namespace kv
