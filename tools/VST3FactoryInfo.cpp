/*
 * Opens a VST3 module as a plain dynamic library, calls its entry function, copies the factory's
 * details and class list into strings, then calls the exit function before the library is closed.
 * read finds the binary through moduleFileOf and fills one ClassInfo per factory index through
 * readClass. No SDK pointer is kept once read returns.
 */
#include "VST3FactoryInfo.h"

#include <juce_audio_processors/juce_audio_processors.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wshadow", "-Wunused-parameter", "-Wextra")
#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/base/ipluginbase.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
// Writes the ID as four words of eight digits. The padding keeps leading zeros: a word of 0x1A
// becomes "0000001A". Going through FUID rather than the raw bytes matters because a TUID's byte
// order differs between Windows and other platforms.
juce::String formatClassID (const Steinberg::TUID cid)
{
    const auto fuid = Steinberg::FUID::fromTUID (cid);
    juce::StringArray words;

    for (auto word : { fuid.getLong1(), fuid.getLong2(), fuid.getLong3(), fuid.getLong4() })
        words.add (juce::String::toHexString ((int) word).paddedLeft ('0', 8).toUpperCase());

    return words.joinIntoString (" ");
}

// factory2 may be null. The basic and the extended query are independent, and one that fails
// leaves its fields at their defaults, so there is still one entry per index.
VST3FactoryInfo::ClassInfo readClass (Steinberg::IPluginFactory& factory,
                                      Steinberg::IPluginFactory2* factory2, Steinberg::int32 index)
{
    VST3FactoryInfo::ClassInfo result;
    Steinberg::PClassInfo info {};

    if (factory.getClassInfo (index, &info) == Steinberg::kResultOk)
    {
        result.classID = formatClassID (info.cid);
        result.category = juce::String (info.category);
        result.name = juce::String (info.name);
        result.cardinality = (int) info.cardinality;
    }

    Steinberg::PClassInfo2 info2 {};

    if (factory2 != nullptr && factory2->getClassInfo2 (index, &info2) == Steinberg::kResultOk)
    {
        result.subCategories = juce::String (info2.subCategories);
        result.vendor = juce::String (info2.vendor);
        result.version = juce::String (info2.version);
        result.sdkVersion = juce::String (info2.sdkVersion);
    }

    return result;
}
}

juce::File VST3FactoryInfo::moduleFileOf (const juce::File& bundle)
{
    if (bundle.existsAsFile())
        return bundle;

   #if JUCE_LINUX && JUCE_INTEL && JUCE_64BIT
    const juce::String architecture ("x86_64-linux"), extension (".so");
   #elif JUCE_LINUX && JUCE_ARM && JUCE_64BIT
    const juce::String architecture ("aarch64-linux"), extension (".so");
   #elif JUCE_WINDOWS && JUCE_64BIT
    const juce::String architecture ("x86_64-win"), extension (".vst3");
   #elif JUCE_WINDOWS
    const juce::String architecture ("x86-win"), extension (".vst3");
   #else
    const juce::String architecture, extension;
   #endif

    // The binary carries the bundle's own name, so a bundle folder that has been renamed no longer
    // leads to it.
    return bundle.getChildFile ("Contents").getChildFile (architecture)
                 .getChildFile (bundle.getFileNameWithoutExtension() + extension);
}

bool VST3FactoryInfo::read (const juce::File& bundle, juce::String& errorMessage)
{
    using GetFactory = Steinberg::IPluginFactory* (*)();
   #if JUCE_WINDOWS
    using ModuleEntry = bool (*)();
    const char* entryName = "InitDll";
    const char* exitName = "ExitDll";
   #else
    using ModuleEntry = bool (*) (void*);
    const char* entryName = "ModuleEntry";
    const char* exitName = "ModuleExit";
   #endif
    using ModuleExit = bool (*)();

    const auto moduleFile = moduleFileOf (bundle);
    // Closes the library when it goes out of scope, which is after exit() on the way out at the
    // end.
    juce::DynamicLibrary module;

    if (! moduleFile.existsAsFile() || ! module.open (moduleFile.getFullPathName()))
    {
        errorMessage = "Cannot load the VST3 module " + moduleFile.getFullPathName();
        return false;
    }

    auto entry = (ModuleEntry) module.getFunction (entryName);
    auto exit = (ModuleExit) module.getFunction (exitName);
    auto getFactory = (GetFactory) module.getFunction ("GetPluginFactory");

   #if JUCE_WINDOWS
    const auto entered = entry != nullptr && entry();
   #else
    // Here the entry function takes the library's native handle; the Windows one takes no
    // argument. It has to succeed before the factory is requested.
    const auto entered = entry != nullptr && entry (module.getNativeHandle());
   #endif

    if (exit == nullptr || getFactory == nullptr || ! entered)
    {
        errorMessage = "The VST3 module lacks its entry points: " + moduleFile.getFullPathName();
        return false;
    }

    if (auto* factory = getFactory())
    {
        Steinberg::PFactoryInfo factoryInfo {};
        factory->getFactoryInfo (&factoryInfo);
        vendor = juce::String (factoryInfo.vendor);
        url = juce::String (factoryInfo.url);
        email = juce::String (factoryInfo.email);

        Steinberg::IPluginFactory2* factory2 = nullptr;
        // The pointer stays null when the factory lacks the extended interface. A successful query
        // adds a reference, which is released separately below.
        factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2);

        classes.clear();

        for (Steinberg::int32 index = 0; index < factory->countClasses(); ++index)
            classes.push_back (readClass (*factory, factory2, index));

        if (factory2 != nullptr)
            factory2->release();

        factory->release();
    }

    // Comes after both releases, because the factory's code and data belong to the module being
    // shut down.
    exit();
    return true;
}
