// Calls (parentheses, ByRef and ByVal, default members, indexes) and
// classes (fields, properties, Me, New, Initialize and Terminate).

#include "script_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

// A plain argument is passed by reference, so the Sub changes the caller's variable. ByVal
// prevents this, and so do parentheses around the argument, which turn it into an expression whose
// value is passed. A Function called inside an expression still passes by reference, which is why
// x becomes 0.
TEST(Calls, ByRefAndByVal) {
    // "Add (1) + 2, 3" reads its first argument as (1) + 2, giving 3 + 3 = 6. "S(1, 2)" with two
    // arguments is a syntax error (1044), not a call. The skipped middle argument of "S 1, , 3" is
    // not Empty. The unknown name gives 35 as a statement but 13 inside an expression. Arr takes
    // no parameters, so in Arr(0) the 0 indexes the returned array.
    CheckScripts({
        {"Sub Inc(n) : n = n + 1 : End Sub\nx = 1 : Inc x : Echo x", "2"},
        {"Sub Inc(ByRef n) : n = n + 1 : End Sub\nx = 1 : Call Inc(x) : Echo x", "2"},
        {"Sub Inc(ByVal n) : n = n + 1 : End Sub\nx = 1 : Inc x : Echo x", "1"},
        // A parenthesised argument is an expression: passed by value.
        {"Sub Inc(n) : n = n + 1 : End Sub\nx = 1 : Inc (x) : Echo x", "1"},
        {"Sub Inc(n) : n = n + 1 : End Sub\nx = 1 : Inc(x) : Echo x", "1"},
        {"Sub Two(a, b) : a = a + 1 : b = b + 1 : End Sub\nx = 1 : y = 1 : Two (x), y : Echo x, y", "1 2"},
        {"Sub Add(a, b) : Echo a + b : End Sub\nAdd (1) + 2, 3", "6"},
        {"Sub Inc(n) : n = n + 1 : End Sub\nDim a(2) : a(1) = 5 : Inc a(1) : Echo a(1)", "6"},
        {"Function F(n) : n = 0 : F = 1 : End Function\nx = 5 : y = F(x) : Echo x, y", "0 1"},
        {"Sub S(a, b) : End Sub\nS(1, 2)", "error 1044"},
        {"Sub S(a) : End Sub\nS 1, 2", "error 450"},
        {"Sub S(a) : Echo IsEmpty(a) : End Sub\nS", "error 450"},
        {"Sub S(a, b, c) : Echo a, IsEmpty(b), c : End Sub\nS 1, , 3", "1 False 3"},
        {"Sub Local : y = 5 : End Sub\nLocal : Echo IsEmpty(y)", "True"},
        {"g = 1 : Sub Touch : g = g + 1 : End Sub\nTouch : Echo g", "2"},
        {"Function NoArgs : NoArgs = 7 : End Function\nEcho NoArgs, NoArgs()", "7 7"},
        {"Undefined 1", "error 35"},
        {"x = Undefined(1)", "error 13"},
        {"Function Arr : Arr = Array(4, 5) : End Function\nEcho Arr()(1), Arr(0)", "5 4"},
    });
}

// Arguments given with no member name go to the object's default member. d("k") reaches the same
// value as Item, and b alone reads the Default Property Get.
TEST(Calls, DefaultMembersAndIndexes) {
    // A class with no default member cannot be used as a value (438). x.Foo gives 91 when x is
    // Nothing but 424 when x holds a number.
    CheckScripts({
        {"Set d = CreateObject(\"Scripting.Dictionary\") : d(\"k\") = 3 : Echo d(\"k\"), d.Item(\"k\")", "3 3"},
        {"Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a\", Array(1, 2) : Echo d(\"a\")(1)", "2"},
        {"Class Box\n Public Default Property Get Value : Value = 42 : End Property\nEnd Class\n"
         "Set b = New Box : Echo b, b + 1",
         "42 43"},
        {"Class Plain : Public X : End Class\nSet p = New Plain : Echo p", "error 438"},
        {"Set x = Nothing : Echo x.Foo", "error 91"},
        {"x = 5 : Echo x.Foo", "error 424"},
        {"Set d = CreateObject(\"Scripting.Dictionary\") : Echo d.NoSuchMember", "error 438"},
    });
}

// Class_Initialize runs inside New. Private members stay hidden from outside (438), and Me lets a
// method return its own object, so Chain.Chain still reaches the V set on s.
TEST(Classes, FieldsPropertiesAndMethods) {
    // In Counter, Initialize sets n to 10, Bump 5 makes it 15, and Property Let sets it to 1,
    // giving "15|1" for the two Echo lines. Public items(3) has an upper bound of 3. A duplicate
    // class name gives 1041 and two Default members give 1052. Inside Recurse, its own name with
    // an argument is a call, not the return slot, so 20 levels sum to 20.
    CheckScripts({
        {"Class Counter\n Private n\n Sub Class_Initialize : n = 10 : End Sub\n"
         " Public Sub Bump(by) : n = n + by : End Sub\n"
         " Public Property Get Count : Count = n : End Property\n"
         " Public Property Let Count(v) : n = v : End Property\n"
         "End Class\n"
         "Set c1 = New Counter : c1.Bump 5 : Echo c1.Count : c1.Count = 1 : Echo c1.Count",
         "15|1"},
        {"Class P : Private secret : End Class\nSet o = New P : o.secret = 1", "error 438"},
        {"Class P : Public items(3) : End Class\nSet o = New P : o.items(2) = \"x\" : Echo o.items(2), UBound(o.items)",
         "x 3"},
        {"Class Node\n Public NextNode, Value\nEnd Class\n"
         "Set a = New Node : Set b = New Node : a.Value = 1 : b.Value = 2 : Set a.NextNode = b\n"
         "Echo a.NextNode.Value, TypeName(a), TypeName(a.NextNode), a Is b, a.NextNode Is b",
         "2 Node Node False True"},
        {"Class Self\n Public V\n Function Twice : Twice = Me.V * 2 : End Function\n"
         " Function Chain : Set Chain = Me : End Function\nEnd Class\n"
         "Set s = New Self : s.V = 4 : Echo s.Twice, s.Chain.Chain.V",
         "8 4"},
        {"Class Obj\n Private mItem\n Public Property Set Item(o) : Set mItem = o : End Property\n"
         " Public Property Get Item : Set Item = mItem : End Property\nEnd Class\n"
         "Set o = New Obj : Set o.Item = New Obj : Echo TypeName(o.Item)",
         "Obj"},
        {"Set x = New Missing", "error 506"},
        {"Class A : End Class : Class A : End Class", "error 1041"},
        {"Class A\n Public Default Function F : F = 1 : End Function\n"
         " Public Default Function G : G = 2 : End Function\nEnd Class",
         "error 1052"},
        {"Class R\n Function Recurse(n) : If n = 0 Then Recurse = 0 Else Recurse = 1 + Recurse(n - 1)\n End Function\n"
         "End Class\nSet rr = New R : Echo rr.Recurse(20)",
         "20"},
        {"Class W\n Public V\n Sub SetIt : V = 3 : End Sub\nEnd Class\nSet ww = New W : ww.SetIt : Echo ww.V", "3"},
    });
}

// An assignment to an indexed property sends the indexes and then the value to Property Let. g(0,
// 0) = 5 reaches Cell through the default member.
TEST(Classes, IndexedAndDefaultProperties) {
    // A property with only Get cannot be assigned (438). In the nested With, .N means o.Child.N,
    // so 7 becomes 8. Execute inside a method writes the class field V and leaves the global V
    // Empty.
    CheckScripts({
        {"Class Grid\n Private cells(2, 2)\n"
         " Public Default Property Get Cell(r, c) : Cell = cells(r, c) : End Property\n"
         " Public Property Let Cell(r, c, v) : cells(r, c) = v : End Property\nEnd Class\n"
         "Set g = New Grid : g.Cell(1, 2) = \"x\" : g(0, 0) = 5 : Echo g(1, 2), g.Cell(0, 0)",
         "x 5"},
        {"Class Only\n Property Get V : V = 1 : End Property\nEnd Class\nSet o = New Only : o.V = 2", "error 438"},
        {"Class Inner : Public N : End Class\n"
         "Class Outer\n Public Child\n Sub Class_Initialize : Set Child = New Inner : Child.N = 7 : End Sub\nEnd Class\n"
         "Set o = New Outer\nWith o\n With .Child\n .N = .N + 1\n End With\n Echo .Child.N\nEnd With",
         "8"},
        {"Class E\n Public V\n Sub Run : Execute \"V = 3\" : End Sub\nEnd Class\nSet e1 = New E : e1.Run : Echo e1.V, IsEmpty(V)",
         "3 True"},
    });
}

// Class_Terminate runs the moment the last reference is released, not at some later point.
TEST(Classes, TerminateRunsWhenTheLastReferenceGoes) {
    // a and b share one object, so clearing a prints nothing, and "term" appears only when b lets
    // go, between "still" and "gone". A local object ends when its Sub returns, before "after". An
    // error raised inside Terminate does not reach the script, which goes on to echo "ok".
    CheckScripts({
        {"Class T\n Sub Class_Initialize : Echo \"init\" : End Sub\n Sub Class_Terminate : Echo \"term\" : End Sub\n"
         "End Class\n"
         "Set a = New T : Set b = a : Set a = Nothing : Echo \"still\" : Set b = Nothing : Echo \"gone\"",
         "init|still|term|gone"},
        {"Class T\n Sub Class_Terminate : Echo \"term\" : End Sub\nEnd Class\n"
         "Sub Use : Dim tt : Set tt = New T : Echo \"using\" : End Sub\nUse : Echo \"after\"",
         "using|term|after"},
        {"Class T\n Sub Class_Terminate : Echo \"term\" : Err.Raise 5 : End Sub\nEnd Class\n"
         "Set tt = New T : Set tt = Nothing : Echo \"ok\"",
         "term|ok"},
    });
}

} // namespace
} // namespace storyloom::vbs::testing
