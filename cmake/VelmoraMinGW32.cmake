# For 32-bit MinGW, JUCE 7.0.5 names its COM interfaces' IDs by specialising a
# template of its namespace inside a nested one, which GCC takes only when
# permissive, and hands Windows' IID_PPV_ARGS to its own __uuidof, which wants a
# type (MinGW-w64-i686-com.h says how that is bridged). Only JUCE's GUI module
# file is compiled this way, without the warnings the permissive mode gives for
# every such specialisation; the 64-bit build compiles it strictly.
function(velmora_bridge_juce_com_for_mingw32)
    if(NOT (MINGW AND CMAKE_SIZEOF_VOID_P EQUAL 4))
        return()
    endif()
    set(targets Velmora)
    if(TARGET velmora_hosting)
        list(APPEND targets velmora_hosting)
    endif()
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp"
        TARGET_DIRECTORY ${targets}
        PROPERTIES COMPILE_OPTIONS
            "-fpermissive;-w;-include;${PROJECT_SOURCE_DIR}/cmake/toolchains/MinGW-w64-i686-com.h")
endfunction()
