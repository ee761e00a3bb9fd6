#pragma once

#include "platform/UException.h"

#include <QString>
#include <QWidget>

// Controls are found on their forms by object name; a form without the control a caller
// relies on is a programming error reported with both names.
template <typename T>
T* FindControl(const QWidget& form, const QString& name) {
    T* control = form.findChild<T*>(name);
    if (!control)
        throw Exception(QStringLiteral("Can not find '%1' in '%2'").arg(name, form.objectName()));
    return control;
}
