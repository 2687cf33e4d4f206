# Debian's JUCE leaves out its own copies of the PNG and JPEG code and zlib and
# uses the system's libraries instead, which each target compiling juce_graphics
# must link: on Linux JUCE's pkg-config target of them, on Windows the static
# builds of libpng and libjpeg (tools/windows-deps.sh) and MinGW's zlib.
if(WIN32)
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
endif()

function(velmora_link_image_libraries target scope)
    if(WIN32)
        target_link_libraries(${target} ${scope} PNG::PNG JPEG::JPEG ZLIB::ZLIB)
    elseif(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries(${target} ${scope} juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
endfunction()
