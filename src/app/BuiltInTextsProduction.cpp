#include "app/BuiltInTextPart.h"

TBuiltInTextPart BuiltInProductionTexts() {
    return {};
}
