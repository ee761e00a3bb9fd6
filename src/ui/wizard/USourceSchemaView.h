#pragma once

#include "ui/wizard/UDataConvertView.h"

class TDBDictionary;
class TSourceSchemaUIPackage;

// The schema combo box and the "Show Views" check box of a source page, over the source
// dictionary. Changing either fires OnChange; programmatic changes never do.
class TSourceSchemaView : public TDataConvertView {
public:
    // Fills the schema list and selects the schema browsed in the main window (else the
    // connection's current schema). Without schemas in the database the label and the combo
    // box are hidden.
    explicit TSourceSchemaView(TSourceSchemaUIPackage& package);

    // A list with entries but no text: "choice or input schema name".
    bool CheckInput() override;

    // Selects the schema; a name the list lacks gives "Source DB Schema: "…" not exists." and
    // an empty selection.
    void SelectSchema(const QString& name);
    QString Schema() const;
    bool ShowViews() const;
    void SetShowViews(bool showViews);

    // The connected source database's dictionary; null while the source is not connected.
    static TDBDictionary* SourceDictionary();
    // The schema browsed in the main window, else the connection's current schema.
    static QString DefaultSchema(TDBDictionary& dictionary);

private:
    void FillSchemas();

    TSourceSchemaUIPackage& FPackage;
};
