// The language module: the resource module "zqlangce%s.dll" in the program
// folder that holds every user-visible text. One is loaded per run, at the
// first settings load, and kept until the main window goes; the engine's
// LanguageModule (engine/ui_text.h) holds it.
#pragma once

#include <cstddef>

// The short file name "zqlangce" + code + ".dll", cut to the buffer.
void LanguageModuleFileName(const char16_t* code, char16_t* name, size_t cap);

// The normal path of the settings load: loads the module of `lastLang`
// (a buffer of lastLangCap characters); when that fails and the code is not
// "ENG" (in any case), sets it to "ENG" and tries once more. 1 when a module
// is loaded (LanguageModule set); 0 after the start-up error message.
int LoadLanguageModule(char16_t* lastLang, size_t lastLangCap);
// The defaults step: the ENG module, with the same message on failure.
int LoadDefaultLanguageModule();
// Frees the module (the main window's destruction); LanguageModule becomes 0.
void FreeLanguageModule();
