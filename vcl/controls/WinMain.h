#pragma once
// The program's entry routine. Windows calls WinMain itself; on other hosts the class
// library's `main` (target vcl_main) calls it, so a program's source is the same on both.
#include <windows.h>

#ifndef _WIN32
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show_command);
#endif
