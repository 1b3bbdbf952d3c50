// The common headers of the test executables: the project's common set plus
// GoogleTest, which every test source includes.
#pragma once

#include "pch.h"

#ifdef __cplusplus
#include <gtest/gtest.h>
#endif
