/*
 * Defines the constructor and destructor here, where the owned item types are complete.
 */
#include "content/LabelContent.h"

#include "content/LabelCheck.h"
#include "content/LabelExp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"

TLabelContent::TLabelContent() = default;

TLabelContent::~TLabelContent() = default;
