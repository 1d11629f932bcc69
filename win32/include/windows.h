#pragma once
// The Win32 subset this project uses, declared by us for hosts other than Windows.
// On Windows builds this directory is not on the include path and the real header is used.
#include "win32/types.h"
#include "win32/gdi.h"
#include "win32/user.h"
