/*
 * Click and exit share one flag: a click sets it without consulting the field, while an exit
 * checks the field's focus first.
 */
#include "ui/buttons/WebglInputAdaptor.h"

#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

static const bool kWebglInputAdaptorRegistered =
    engine::ComponentRegistry::Register<WebglInputAdaptor>("WebglInputAdaptor");

void WebglInputAdaptor::VisitFields(engine::FieldVisitor& v) { v.Field("input", input); }

void WebglInputAdaptor::OnPointerClick(engine::PointerEventData&) { ShowKeyboard(); }

void WebglInputAdaptor::OnPointerExit(engine::PointerEventData&) {
  const engine::InputField* field = input.get();
  // Without a field the focus is unknown, so the flag stays as it was and the error is logged.
  if (!field) {
    engine::Debug::LogError("WebglInputAdaptor: no input field on '" + gameObject()->name() + "'");
    return;
  }
  if (!field->isFocused() && isShowKeyboard) HideKeyboard();
}
