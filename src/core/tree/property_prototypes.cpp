/*
 * Creates the sample object of each property class, chosen by a number from 1 to 20, which also
 * becomes the object's own id. Registration calls this once per number and the registry then owns
 * the results, deleting them when it is emptied.
 */
#include "core/tree/property_prototypes.h"

#include "core/tree/coupon_property.h"
#include "core/tree/int_property.h"
#include "core/tree/list_property.h"
#include "core/tree/move_property.h"
#include "core/tree/simple_property.h"
#include "core/tree/text_list_property.h"
#include "core/tree/text_property.h"
#include "core/tree/time_property.h"
#include "core/tree/unknown_property.h"

Property* NewPrototype(int prototypeId) {
    int id = prototypeId;
    // The registration table refers to classes by these numbers, so renumbering a case changes the
    // class behind every row that names it. A new class needs a new case and a higher
    // kPrototypeCount.
    switch (prototypeId) {
        case 1: return new UnknownProperty(id, 0);
        case 2: return new SimpleProperty(id, 0);
        case 3: return new IntProperty(id, 0);
        case 4: return new MultipleProperty(id, 0);
        case 5: return new ValueProperty(id, 0);
        case 6: return new TimeProperty(id, 0);
        case 7: return new MvNumberProperty(id, 0);
        case 8: return new MSecProperty(id, 0);
        case 9: return new TimeTextProperty(id, 0);
        case 10: return new MoveProperty(id, 0);
        case 11: return new ListProperty(id, 0);
        case 12: return new TextProperty(id, 0);
        case 13: return new ResultProperty(id, 0);
        case 14: return new TextListProperty(id, 0);
        case 15: return new IntTextProperty(id, 0);
        case 16: return new PlayerProperty(id, 0);
        case 17: return new AddStoneProperty(id, 0);
        case 18: return new IllegalProperty(id, 0);
        case 19: return new CouponProperty(id, 0);
        case 20: return new PairListProperty(id, 0);
        default: return nullptr;
    }
}
