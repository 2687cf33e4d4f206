# Warnings for the plug-in's own code (JUCE's module sources keep their own flags).
add_library(velmora_warnings INTERFACE)
if(MSVC)
    target_compile_options(velmora_warnings INTERFACE /W4)
else()
    target_compile_options(velmora_warnings INTERFACE -Wall -Wextra -Wshadow -Wno-unused-parameter)
endif()
