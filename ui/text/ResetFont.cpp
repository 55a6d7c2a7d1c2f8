#include "ui/text/ResetFont.h"

#include "engine/render/RenderAssets.h"  // the font asset traits: a font field is a resource path
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

static const bool kResetFontRegistered = engine::ComponentRegistry::Register<ResetFont>("ResetFont");

void ResetFont::VisitFields(engine::FieldVisitor& v) { v.Field("m_Font", m_Font); }
