#pragma once
// A data-only marker class of the effects folder: it has no fields and no behaviour.
class EffectTips {};
