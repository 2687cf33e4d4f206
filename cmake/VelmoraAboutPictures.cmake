# The about page's pictures are drawn by our own tool at build time and compiled
# into the plug-in as binary data (namespace AboutPictures, header "AboutPictures.h").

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

if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries(velmora-about-artwork PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

# The tool only runs at build time; a checking build need not check it.
if(VELMORA_SANITIZE)
    target_compile_options(velmora-about-artwork PRIVATE -fno-sanitize=all)
    target_link_options(velmora-about-artwork PRIVATE -fno-sanitize=all)
endif()

# Lato, as the editor uses; without it the tool falls back to the default sans-serif.
find_file(VELMORA_ARTWORK_REGULAR_FONT Lato-Regular.ttf
    PATHS "${PROJECT_SOURCE_DIR}/resources" "${PROJECT_SOURCE_DIR}/resources/fonts" /usr/share/fonts/truetype/lato
    NO_DEFAULT_PATH)
find_file(VELMORA_ARTWORK_BOLD_FONT Lato-Bold.ttf
    PATHS "${PROJECT_SOURCE_DIR}/resources" "${PROJECT_SOURCE_DIR}/resources/fonts" /usr/share/fonts/truetype/lato
    NO_DEFAULT_PATH)

set(velmora_artwork_fonts "")
if(VELMORA_ARTWORK_REGULAR_FONT AND VELMORA_ARTWORK_BOLD_FONT)
    set(velmora_artwork_fonts "${VELMORA_ARTWORK_REGULAR_FONT}" "${VELMORA_ARTWORK_BOLD_FONT}")
endif()

set(velmora_artwork_folder "${CMAKE_CURRENT_BINARY_DIR}/about-pictures")
set(velmora_about_pictures
    "${velmora_artwork_folder}/temp3.png"
    "${velmora_artwork_folder}/temp8.png"
    "${velmora_artwork_folder}/temp9.png")

add_custom_command(
    OUTPUT ${velmora_about_pictures}
    COMMAND velmora-about-artwork "${velmora_artwork_folder}" ${velmora_artwork_fonts}
    DEPENDS velmora-about-artwork ${velmora_artwork_fonts}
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
