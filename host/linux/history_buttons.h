// The mouse's back and forward buttons, which lead to another document: the
// web view would take them for its own history, which the page never uses.
#pragma once

#include <gtk/gtk.h>

namespace morvel::gtk {

// -1 for the back button, 1 for the forward button, 0 for any other event.
int historyStepOfButton(const GdkEvent* event);

}  // namespace morvel::gtk
