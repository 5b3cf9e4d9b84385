#pragma once
#include "core/util/Text.h"
