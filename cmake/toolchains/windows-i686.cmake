# Windows 32-bit, with MinGW-w64.
set(VELMORA_MINGW_TRIPLE i686-w64-mingw32)
set(VELMORA_MINGW_PROCESSOR x86)
include("${CMAKE_CURRENT_LIST_DIR}/MinGW-w64.cmake")

# 32-bit exports carry their stdcall decoration (GetPluginFactory@0); hosts look
# the entry points up by their plain names.
string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wl,--kill-at")
