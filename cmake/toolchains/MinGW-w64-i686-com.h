// Read before JUCE's GUI module file in the 32-bit Windows build (VelmoraMinGW32.cmake).
// For 32-bit MinGW, JUCE 7.0.5 replaces __uuidof with a template that takes a
// type, while Windows' IID_PPV_ARGS hands __uuidof an expression. Windows'
// headers are read here first, the way JUCE reads them, and IID_PPV_ARGS then
// names the expression's type instead.
#pragma once

#ifdef __cplusplus
 #include <juce_core/system/juce_TargetPlatform.h>
 #include <juce_core/native/juce_BasicNativeHeaders.h>
 #include <type_traits>
 #undef IID_PPV_ARGS
 #define IID_PPV_ARGS(ppType) __uuidof (std::remove_reference_t<decltype (**(ppType))>), IID_PPV_ARGS_Helper (ppType)
#endif
