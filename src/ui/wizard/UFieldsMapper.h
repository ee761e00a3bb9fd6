#pragma once

#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UTableFieldMapController.h"

#include <QPointer>
#include <QString>
#include <memory>

class QWidget;
class TMapFieldsDlg;
class TNItemSourceSetOptions;
class TNToNItemMapOptions;
struct TWizardServices;

// Drives the "Map Fields" window for one pair of tables of the item map: points the
// session's source and destination at the pair, maps the columns automatically or shows the
// window, and keeps the map as text under the source table's name in the item map options.
class TFieldsMapper {
public:
    // The window belongs to parent's window.
    TFieldsMapper(TNToNItemMapOptions& itemMap, TWizardServices& services, QWidget* parent);
    ~TFieldsMapper();

    // The session's source set takes the source table as its current item and the
    // destination set the destination table; the column map gets both their options.
    void Prepare(const QString& sourceName, const QString& destName);
    // The automatic map of the pair, as the text a session file keeps.
    QString ComputeMap(const QString& sourceName, const QString& destName);
    // Shows "Map Fields" with the map stored for the source (mapped automatically when none
    // is or when useStored is false); on "OK" stores the window's map and returns true.
    bool Edit(const QString& sourceName, const QString& destName, bool useStored = true);

    // The source table the session's source set points at.
    QString CurrentSource() const;
    // Points the session's source set back at that table (nothing when it is not chosen).
    void SelectSource(const QString& sourceName);

    TMapFieldsDlg& Dialog() const { return *FDialog; }
    TTableFieldMapController& Controller() { return FController; }

private:
    TNItemSourceSetOptions& SourceSet() const;
    void Release();

    TNToNItemMapOptions& FItemMap;
    std::unique_ptr<TMapFieldsDlg> FDialog;
    TFieldMapUIPackage FPackage;
    TTableFieldMapController FController;
    bool FAttached = false;
};
