#pragma once

class TFmMainDesign;

// The main window's commands that open the windows of the label's SQL
// source, text-file source and print records, and what the window does once
// one of them has changed the label.
class TDataSourceCommands {
public:
    // Save stores the settings; a label that has a file is saved at once.
    static void Sql(TFmMainDesign& window);
    // Save stores the settings, the label is saved when it has a file, and
    // the file's lines are read again.
    static void Txt(TFmMainDesign& window);
    static void SaveItems(TFmMainDesign& window);
    // Only for a label that keeps print records; otherwise a hint says so.
    static void BrowData(TFmMainDesign& window);
};
