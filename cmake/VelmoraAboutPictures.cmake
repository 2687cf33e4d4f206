# The about page's pictures are drawn by our own tool at build time and compiled
# into the plug-in as binary data (namespace AboutPictures, header "AboutPictures.h").
# The tool runs on the build machine: a cross build draws with a native build of
# it (VELMORA_ABOUT_ARTWORK_TOOL), so the pictures come out the same for every
# platform.

set(VELMORA_ABOUT_ARTWORK_TOOL "" CACHE FILEPATH
    "A velmora-about-artwork built for the build machine, which a cross build draws with")

if(CMAKE_CROSSCOMPILING)
    if(NOT EXISTS "${VELMORA_ABOUT_ARTWORK_TOOL}")
        message(FATAL_ERROR "A cross build draws the about pictures with a native velmora-about-artwork: "
            "set VELMORA_ABOUT_ARTWORK_TOOL to one (tools/build-windows.sh does).")
    endif()
    set(velmora_artwork_tool "${VELMORA_ABOUT_ARTWORK_TOOL}")
else()
    add_executable(velmora-about-artwork "${PROJECT_SOURCE_DIR}/tools/AboutArtwork.cpp")
    target_compile_definitions(velmora-about-artwork PRIVATE
        JUCE_STANDALONE_APPLICATION=1
        JUCE_USE_CURL=0
        JUCE_WEB_BROWSER=0)
    target_link_libraries(velmora-about-artwork PRIVATE
        juce::juce_graphics
        juce::juce_recommended_config_flags)

    # Our warnings for the tool's own source only; the JUCE modules it compiles keep theirs.
    set_source_files_properties("${PROJECT_SOURCE_DIR}/tools/AboutArtwork.cpp" PROPERTIES
        COMPILE_OPTIONS "$<TARGET_PROPERTY:velmora_warnings,INTERFACE_COMPILE_OPTIONS>")

    velmora_link_image_libraries(velmora-about-artwork PRIVATE)

    # The tool only runs at build time; a checking build need not check it.
    if(VELMORA_SANITIZE)
        target_compile_options(velmora-about-artwork PRIVATE -fno-sanitize=all)
        target_link_options(velmora-about-artwork PRIVATE -fno-sanitize=all)
    endif()
    set(velmora_artwork_tool velmora-about-artwork)
endif()

# Lato, as the editor uses. The fonts are files of the build machine, so a
# cross build looks for them outside its target's find root too.
set(velmora_artwork_fonts "")
foreach(style Regular Bold)
    string(TOUPPER "${style}" style_key)
    set(font_variable "VELMORA_ARTWORK_${style_key}_FONT")
    find_file(${font_variable} "Lato-${style}.ttf"
        PATHS "${PROJECT_SOURCE_DIR}/resources" "${PROJECT_SOURCE_DIR}/resources/fonts" "${VELMORA_LATO_FOLDER}"
              /usr/share/fonts/truetype/lato
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${font_variable})
        message(FATAL_ERROR "The about pictures are drawn in Lato, and Lato-${style}.ttf is missing. Install "
            "Debian's fonts-lato package (tools/setup.sh does), or point VELMORA_LATO_FOLDER at it.")
    endif()
    list(APPEND velmora_artwork_fonts "${${font_variable}}")
endforeach()

set(velmora_artwork_folder "${CMAKE_CURRENT_BINARY_DIR}/about-pictures")
set(velmora_about_pictures
    "${velmora_artwork_folder}/temp3.png"
    "${velmora_artwork_folder}/temp8.png"
    "${velmora_artwork_folder}/temp9.png")

add_custom_command(
    OUTPUT ${velmora_about_pictures}
    COMMAND "${velmora_artwork_tool}" "${velmora_artwork_folder}" ${velmora_artwork_fonts}
    DEPENDS ${velmora_artwork_tool} ${velmora_artwork_fonts}
    COMMENT "Drawing the about page's pictures"
    VERBATIM)

# juce_add_binary_data wants its files at configure time and would not notice
# them change, so the drawn pictures go through JUCE's own encoder directly.
set(velmora_pictures_code "${CMAKE_CURRENT_BINARY_DIR}/about-pictures-code")
set(velmora_pictures_list "${velmora_pictures_code}/input_file_list")
list(JOIN velmora_about_pictures "\n" velmora_pictures_lines)
file(WRITE "${velmora_pictures_list}" "${velmora_pictures_lines}\n")

add_custom_command(
    OUTPUT
        "${velmora_pictures_code}/BinaryData1.cpp"
        "${velmora_pictures_code}/BinaryData2.cpp"
        "${velmora_pictures_code}/BinaryData3.cpp"
        "${velmora_pictures_code}/AboutPictures.h"
    COMMAND juce::juceaide binarydata AboutPictures AboutPictures.h "${velmora_pictures_code}" "${velmora_pictures_list}"
    DEPENDS ${velmora_about_pictures} "${velmora_pictures_list}"
    VERBATIM)

add_library(VelmoraAboutPictures STATIC
    "${velmora_pictures_code}/BinaryData1.cpp"
    "${velmora_pictures_code}/BinaryData2.cpp"
    "${velmora_pictures_code}/BinaryData3.cpp")
target_include_directories(VelmoraAboutPictures INTERFACE "${velmora_pictures_code}")

target_link_libraries(Velmora PRIVATE VelmoraAboutPictures)
