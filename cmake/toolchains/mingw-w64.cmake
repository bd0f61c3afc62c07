# Cross compiling for Windows with Debian's mingw-w64 compilers; the file that
# includes this one sets QUORVEX_MINGW_TARGET to the target triplet.
#
# The posix thread model: its libstdc++ has the whole thread library
# (std::thread, std::mutex, std::condition_variable), which the win32 model
# of GCC 12 lacks. Linked statically, the programs need no DLL beside them:
# they import only system DLLs (KERNEL32.dll, msvcrt.dll).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${QUORVEX_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVEX_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVEX_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUORVEX_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
