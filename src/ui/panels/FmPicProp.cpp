/*
 * Builds the picture item's panel on the image panel base, keyed to the picture path property.
 */
#include "ui/panels/FmPicProp.h"

TFmPicProp::TFmPicProp(QWidget* parent) : TImagePropPanel(TItemProperty::PicPathPara, parent) {
    UpdateMsg();
}
