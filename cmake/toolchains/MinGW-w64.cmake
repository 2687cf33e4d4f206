# Cross-compiles for Windows with Debian's MinGW-w64 GCC (the posix thread
# model, for std::thread). VELMORA_MINGW_TRIPLE names the target before this is
# included: x86_64-w64-mingw32 or i686-w64-mingw32.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR "${VELMORA_MINGW_PROCESSOR}")

set(CMAKE_C_COMPILER "${VELMORA_MINGW_TRIPLE}-gcc-posix")
set(CMAKE_CXX_COMPILER "${VELMORA_MINGW_TRIPLE}-g++-posix")
set(CMAKE_RC_COMPILER "${VELMORA_MINGW_TRIPLE}-windres")

# Libraries and headers from the MinGW sysroot and from VELMORA_WINDOWS_DEPS,
# the folder of the libraries tools/windows-deps.sh builds for the target;
# programs from the build machine. Packages are searched in both, since
# Debian's JUCE package config lives in the build machine's library folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELMORA_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH "/usr/${VELMORA_MINGW_TRIPLE}" ${VELMORA_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Tools built for Windows that run during the build go through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# The module carries its own C and C++ runtimes, so no MinGW DLL has to sit
# beside it in the host's plug-in folder.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The released module carries no symbols (a third of its size).
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")
