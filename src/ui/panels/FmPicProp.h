/*
 * Declares the picture panel, an image panel with no members of its own.
 */
#pragma once

#include "ui/panels/ImagePropPanel.h"

// The picture's panel.
class TFmPicProp : public TImagePropPanel {
    Q_OBJECT
public:
    explicit TFmPicProp(QWidget* parent = nullptr);
};
