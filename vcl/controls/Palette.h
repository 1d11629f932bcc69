#pragma once
// The component palette: which component classes a form designer offers, page by page.
#include <initializer_list>
#include <vector>

#include "Classes.h"

// Puts component classes on a palette page and registers them for streaming. A class is
// listed once per page. EComponentError for a null class or one that is not a component;
// then nothing is registered.
void RegisterComponents(const UnicodeString& page, std::initializer_list<const TClassInfo*> classes);
// The same for an array of classes with the index of its last element, as in
// RegisterComponents(u"Samples", classes, 0).
void RegisterComponents(const UnicodeString& page, const TClassInfo* const* classes, int high_index);

// The pages in the order they were first registered, and the classes of one page.
std::vector<UnicodeString> PalettePages();
std::vector<const TClassInfo*> PaletteClasses(const UnicodeString& page);
