#pragma once

class TFmMainDesign;

// The main window's commands that open the lists of the label's named
// definitions, and what the window does once a list has changed the label.
class TDefinitionCommands {
public:
    // Parameters: values and checks are evaluated again.
    static void Paras(TFmMainDesign& window);
    // Serial numbers: a label that has a file is also saved at once, so the
    // file keeps the numbers printing will continue from.
    static void SNs(TFmMainDesign& window);
    static void Exps(TFmMainDesign& window);
    static void Checks(TFmMainDesign& window);
};
