#pragma once
// The object inspector's model: the published properties and events of the selected
// components as rows of text, each with the editor its type needs, and values set back from
// the text a person typed.
#include <string>
#include <utility>
#include <vector>

#include "Classes.h"

enum class TEditorKind { Integer, Float, String, Enumeration, Boolean, Set, Colour, Component, Picture, Group, Event };

struct TInspectorRow {
  std::string Name;   // as SetPropertyText takes it; a group's members are "Font.Color"
  TEditorKind Editor;
  std::string Type;   // the type's name: Integer, TColor, TFont ...
  std::string Value;  // as the inspector shows it; empty when Mixed
  bool Mixed = false;   // the selected components hold different values
  bool Stored = false;  // differs from the declared default: the stored form holds it (bold)
  std::vector<std::string> Choices;  // enumeration and set names, colour names, components
};

// The rows of what every one of `objects` publishes: properties, or with `events` the
// events, in alphabetical order, each group (Font) followed by its members. Name is left out
// when there are several objects. `root` is the designed form: its stored text says which
// values differ from their defaults, and its components are the choices of references.
std::vector<TInspectorRow> InspectorRows(TComponent* root, const std::vector<TPersistent*>& objects, bool events);

// The object and property a dotted name stands for ("Font.Color": the font's Color);
// Exception when `object` has no such property.
std::pair<TObject*, const TPropInfo*> ResolveProperty(TObject* object, const std::string& path);
// Sets the property `path` of `object` from `text` as the inspector shows values (colours by
// name, #RRGGBB or number; sets as "[a,b]"; references by component name on `root`).
// Exception naming the property and the value when the text does not fit its type.
void SetPropertyText(TObject* object, const std::string& path, const std::string& text, TComponent* root);
