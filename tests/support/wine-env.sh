# Sourced by every script that starts Wine: the environment each of the project's Wine runs
# has, whatever its prefix.
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and asking to install them would block. No
# automatic debugger: Wine starts winedbg on an unhandled exception, which reports it and lets
# the run end with status 0, and under a processor emulator cannot attach and waits
# for ever. Without it the program ends with the exception's code.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# Where the kernel runs no 32-bit code, i386 programs run on qemu-user, whose default 4 GiB
# guest address space leaves no room for Wine's shared user data at 0x7ffe0000; a 2 GiB one
# does. Set for every run, the 64-bit ones included: once wine32 is installed, wine64 sets up
# a prefix's 32-bit half by running 32-bit programs, and hangs there without it. Nothing
# else reads it.
export QEMU_RESERVED_VA=0x7fff0000
# No core files: a helper of Wine's that crashes on the emulated processor would leave one the
# size of its guest memory in the working folder, and take that long to write it.
ulimit -c 0
