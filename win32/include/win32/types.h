/*
 * Fixes the widths and handle types that the rest of the subset builds on, and packs small values
 * into one integer. Wide integers such as WPARAM and LPARAM follow the host's pointer size, so
 * they can carry pointers, while DWORD and COLORREF stay at 32 bits.
 */
#pragma once
// Base types, handles and macros of our Win32 subset, with Win32's names, sizes and values.
// LONG is 32 bits and WCHAR 16 bits on every host, so records such as LOGFONTW keep their size.
#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int INT;
typedef unsigned int UINT;
typedef char16_t WCHAR;
typedef char CHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef DWORD COLORREF;
typedef WORD ATOM;

// Gives each handle its own struct pointer type, so passing an HPEN where an HBRUSH is expected
// does not compile. HANDLE and HGDIOBJ are void*, which accepts them all but needs a cast on the
// way back.
#define DECLARE_W32_HANDLE(name) \
  struct name##__ {              \
    int unused;                  \
  };                             \
  typedef struct name##__* name

typedef void* HANDLE;
typedef void* HGDIOBJ;
DECLARE_W32_HANDLE(HWND);
DECLARE_W32_HANDLE(HDC);
DECLARE_W32_HANDLE(HBITMAP);
DECLARE_W32_HANDLE(HPEN);
DECLARE_W32_HANDLE(HBRUSH);
DECLARE_W32_HANDLE(HFONT);
DECLARE_W32_HANDLE(HRGN);
DECLARE_W32_HANDLE(HPALETTE);
DECLARE_W32_HANDLE(HINSTANCE);
DECLARE_W32_HANDLE(HICON);
DECLARE_W32_HANDLE(HMENU);
DECLARE_W32_HANDLE(HRSRC);
DECLARE_W32_HANDLE(HGLOBAL);
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *LPPOINT;

typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *LPSIZE;

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a) & 0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b) & 0xff))) << 8))
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a) & 0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l) & 0xffff))
#define HIWORD(l) ((WORD)((DWORD_PTR)(l) >> 16))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w) & 0xff))
// The DWORD step stops sign extension: with h = 0x8000 the LONG is negative, and widening it
// directly would fill the upper half of a 64-bit LPARAM.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The short cast restores the sign: x = -3 is packed as 0xFFFD, and LOWORD alone would give 65533.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// Red sits in the lowest byte: RGB(0x12, 0x34, 0x56) is 0x00563412.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

