#pragma once
// GET_X_LPARAM and GET_Y_LPARAM live with the base types of our subset.
#include <windows.h>
