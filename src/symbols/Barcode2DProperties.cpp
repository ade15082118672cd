/*
 * Stores the symbol that this property object forwards its settings to.
 */
#include "symbols/Barcode2DProperties.h"

TBarcode2DProperties::TBarcode2DProperties(TBarcode2DBase* whose) : FWhose(whose) {}

TBarcode2DProperties::~TBarcode2DProperties() = default;
