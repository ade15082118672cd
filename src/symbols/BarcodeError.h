#pragma once

#include <QByteArray>
#include <stdexcept>
#include <string>

// A text that the chosen symbology cannot carry, or an encoder fault. The
// message is the encoder's own (for example "Barcode must be numeric").
class EBarcodeError : public std::runtime_error {
public:
    explicit EBarcodeError(const std::string& message) : std::runtime_error(message) {}
};
