#pragma once
// A low-level header that reaches up into the store: the layer check must refuse it.
#include "core/store/Image.h"
