#pragma once

#include "platform/vbscript/native_object.h"
#include "platform/vbscript/script_error.h"

namespace storyloom::vbs {

// The Err object: the last error a script caught with On Error Resume
// Next, and Raise to throw one of its own.
class ErrObject : public NativeObject<ErrObject> {
public:
    static const MemberTable& Members();

    void Set(const ScriptError& e);
    void Clear();
    [[noreturn]] void Raise(Args args);

    int32_t number = 0;
    QString description;
    QString source;
    QString helpFile;
    int32_t helpContext = 0;
};

} // namespace storyloom::vbs
