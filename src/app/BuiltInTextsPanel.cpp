/*
 * Contributes an empty part: no texts and no lists.
 */
#include "app/BuiltInTextPart.h"

TBuiltInTextPart BuiltInPanelTexts() {
    return {};
}
