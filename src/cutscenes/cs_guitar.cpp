/*
 * Registers the guitar's kind by name, with no variables or events.
 */
#include "cutscenes/cs_guitar.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oCS_guitar> reg("oCS_guitar");

}  // namespace kv
