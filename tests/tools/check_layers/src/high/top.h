// Includes from the layers below, one of them two down, and a header beside it.
#pragma once

#include "beside.h"
#include "low/base.h"
#include "middle/mid.h"
