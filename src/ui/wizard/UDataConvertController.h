#pragma once

#include "platform/UException.h"
#include "platform/UObject.h"
#include "ui/wizard/UDataConvertView.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TDataConvertModel;
class TUIPackage;

// Moves values between one options object and the controls of one page part, validates
// them and reports changes. It never knows the form: its controls come from the UI package
// it is attached to. Sub-controllers are driven by it but owned by the subclass that made
// them.
class TDataConvertController : public TObject {
public:
    using TNotifyEvent = std::function<void(TObject* sender)>;

    // Set by the owner; fired by NotifyChange.
    TNotifyEvent OnChange;

    ~TDataConvertController() override;

    // Writes this controller's controls into its options object.
    virtual void SaveToOptions() {}
    // Writes the options object into the controls. LoadSessionOptions suspends the view's
    // control events around it.
    virtual void LoadFromOptions() {}
    // Takes the controls out of the UI package, creates the view and hooks events.
    virtual void InitUI() {}
    // Hands each sub-controller its part of the package; a controller with sub-controllers
    // must override it.
    virtual void InitUIForSubControllers();
    // A page-level check that may tell the user what is wrong.
    virtual bool Validate() { return true; }
    // Stores the options object (not owned).
    virtual void SetOptions(TDataConvertModel* options) { FOptions = options; }

    // Stores the package (not owned), InitUI, connects the view's OnChange to ViewChanged,
    // then InitUIForSubControllers.
    void AttachUIPackage(TUIPackage* package);
    // LoadFromOptions, then the sub-controllers in order. Any error is logged as
    // "Class: <class>.LoadSessionOptions, <error>" and becomes "Can not load session".
    void LoadSessionOptions();
    // The sub-controllers in order, then SaveToOptions; errors become "Can not save session".
    void SaveSessionOptions();
    // The view's CheckInput, Validate, then every sub-controller, stopping at the first failure.
    bool IsValid();
    // When OnChange is set: AfterLoad of the options object, then OnChange (sender).
    // Without OnChange nothing happens.
    void NotifyChange(TObject* sender);
    // SaveToOptions, then NotifyChange (sender).
    void ViewChanged(TObject* sender);
    // SaveSessionOptions, then NotifyChange without sender.
    void SaveAndNotify();
    // Input that reaches the options only on a button (a query typed since "Show Data") is
    // taken now, as that button would; the sub-controllers in order. True when any was taken.
    virtual bool TakePendingInput();

    TUIPackage* UIPackage() const { return FUIPackage; }
    TDataConvertModel* Options() const { return FOptions; }
    TDataConvertView* View() const { return FView.get(); }
    const QList<TDataConvertController*>& SubControllers() const { return FSubControllers; }

protected:
    // The controller owns its view.
    void SetView(std::unique_ptr<TDataConvertView> view);
    // Adds a sub-controller (not owned) whose changes are reported through this
    // controller's NotifyChange; the caller may point its OnChange elsewhere afterwards.
    void AddSubController(TDataConvertController& controller);

    // The attached package as the class this controller needs, otherwise "Cast Error:
    // TPartUIPackage to " + expectedName + ", Real type: " + the package's class.
    template <class T>
    T& PackageAs(const QString& expectedName) const {
        if (auto* typed = dynamic_cast<T*>(FUIPackage)) return *typed;
        throw Exception(QStringLiteral("Cast Error: TPartUIPackage to ") + expectedName +
                        QStringLiteral(", Real type: ") + PackageClassName());
    }
    // The options object as the class this controller needs (same error form, with
    // "TDataConvertModel" as the declared type).
    template <class T>
    T* OptionsAs(TDataConvertModel* options, const QString& expectedName) const {
        if (!options) return nullptr;
        if (auto* typed = dynamic_cast<T*>(options)) return typed;
        throw Exception(QStringLiteral("Cast Error: TDataConvertModel to ") + expectedName +
                        QStringLiteral(", Real type: ") + ModelClassName(*options));
    }

private:
    QString PackageClassName() const;
    static QString ModelClassName(const TDataConvertModel& model);
    void LogFailure(const QString& operation, const std::exception& error) const;

    TUIPackage* FUIPackage = nullptr;
    TDataConvertModel* FOptions = nullptr;
    std::unique_ptr<TDataConvertView> FView;
    QList<TDataConvertController*> FSubControllers;
};
