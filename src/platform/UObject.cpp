/*
 * Names the object's dynamic class at run time by demangling the typeid name through the C++ ABI
 * and dropping any namespace.
 */
#include "platform/UObject.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

QString TObject::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         &std::free);
    // When demangling fails the mangled text is used; otherwise "ns::TFoo" becomes TFoo below.
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    // Classes in a namespace are still known by their plain name.
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? name.mid(colon + 2) : name;
}
