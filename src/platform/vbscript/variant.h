#pragma once

#include "platform/vbscript/ref_counted.h"

#include <QString>
#include <cstdint>

namespace storyloom::vbs {

class Object;
class ArrayData;

// The subtypes a script value can have, numbered as VarType reports them.
enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,
    Byte = 17,
    Array = 8192,
};

// Currency values are 64-bit integers counting ten-thousandths.
inline constexpr int64_t kCurrencyScale = 10000;

// The Error subtype's code for an argument left out of a call ("f a, , c").
inline constexpr int32_t kMissingArgumentCode = static_cast<int32_t>(0x80020004u);

// A script value. Numbers are held inline; strings are implicitly shared
// QStrings; objects and arrays are reference counted. Arrays have value
// semantics (assigning one copies it) implemented as copy-on-write, so
// passing or returning a large array costs nothing until someone writes.
class Variant {
public:
    Variant() noexcept : type_(VarType::Empty) {}
    Variant(const QString& text) : type_(VarType::String) { new (&string_) QString(text); }
    Variant(QString&& text) noexcept : type_(VarType::String) { new (&string_) QString(std::move(text)); }
    Variant(const Ref<Object>& object);
    Variant(Ref<Object>&& object) noexcept;
    Variant(const Ref<ArrayData>& array);
    Variant(Ref<ArrayData>&& array) noexcept;

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() {
        if (HoldsReference()) Clear();
    }

    static Variant Null() { return Variant(VarType::Null); }
    static Variant Boolean(bool value);
    static Variant Byte(uint8_t value);
    static Variant Integer(int16_t value);
    static Variant Long(int32_t value);
    static Variant Single(float value);
    static Variant Double(double value);
    static Variant Currency(int64_t scaledValue);
    static Variant Date(double oleDate);
    static Variant Error(int32_t code);
    static Variant Missing() { return Error(kMissingArgumentCode); }
    static Variant Nothing();

    VarType Type() const noexcept { return type_; }
    bool IsEmpty() const noexcept { return type_ == VarType::Empty; }
    bool IsNull() const noexcept { return type_ == VarType::Null; }
    bool IsString() const noexcept { return type_ == VarType::String; }
    bool IsObject() const noexcept { return type_ == VarType::Object; }
    bool IsNothing() const noexcept { return type_ == VarType::Object && object_ == nullptr; }
    bool IsArray() const noexcept { return type_ == VarType::Array; }
    bool IsMissing() const noexcept { return type_ == VarType::Error && long_ == kMissingArgumentCode; }
    // Boolean, Byte, Integer, Long, Single, Double, Currency or Date.
    bool IsNumber() const noexcept;

    // The raw payload; valid only for the matching Type().
    bool AsBoolean() const noexcept { return boolean_; }
    uint8_t AsByte() const noexcept { return byte_; }
    int16_t AsInteger() const noexcept { return integer_; }
    int32_t AsLong() const noexcept { return long_; }
    float AsSingle() const noexcept { return single_; }
    double AsDouble() const noexcept { return double_; }
    int64_t AsCurrency() const noexcept { return currency_; }
    double AsDate() const noexcept { return double_; }
    int32_t AsError() const noexcept { return long_; }
    const QString& AsString() const noexcept { return string_; }
    QString& MutableString() noexcept { return string_; }
    Object* AsObject() const noexcept { return object_; }
    ArrayData* AsArray() const noexcept { return array_; }
    Ref<Object> ObjectRef() const;
    Ref<ArrayData> ArrayRef() const;

    // The array, unshared first when another Variant shares it, so that it
    // can be changed in place.
    ArrayData& MutableArray();

    void Clear() noexcept;
    void Swap(Variant& other) noexcept;

private:
    explicit Variant(VarType type) noexcept : type_(type) {}
    bool HoldsReference() const noexcept {
        return type_ == VarType::String || type_ == VarType::Object || type_ == VarType::Array;
    }
    void CopyFrom(const Variant& other);
    void MoveFrom(Variant& other) noexcept;

    VarType type_;
    union {
        bool boolean_;
        uint8_t byte_;
        int16_t integer_;
        int32_t long_;
        float single_;
        double double_;
        int64_t currency_;
        QString string_;
        Object* object_;
        ArrayData* array_;
    };
};

} // namespace storyloom::vbs
