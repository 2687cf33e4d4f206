# A static library that links the JUCE modules privately compiles them itself;
# this hands the targets linking it the modules' headers and settings only, so
# that they do not compile the modules again.
function(velmora_export_juce_usage target)
    target_include_directories(${target}
        INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target}
        INTERFACE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
endfunction()
