#pragma once

class TBarcode2DBase;

// The option set of one 2D symbol: each symbology's property class derives
// from it and forwards every property to the symbol's setter of the same name.
// The symbol belongs to the view, never to its property object.
class TBarcode2DProperties {
public:
    explicit TBarcode2DProperties(TBarcode2DBase* whose);
    virtual ~TBarcode2DProperties();
    TBarcode2DProperties(const TBarcode2DProperties&) = delete;
    TBarcode2DProperties& operator=(const TBarcode2DProperties&) = delete;

    TBarcode2DBase* Whose() const { return FWhose; }

protected:
    TBarcode2DBase* FWhose = nullptr;
};
