#pragma once
// One prototype object per property class; the registry clones them for new properties.

class Property;

// Prototype ids 1 to 20, one per class, in registration order.
constexpr int kPrototypeCount = 20;
Property* NewPrototype(int prototypeId);
