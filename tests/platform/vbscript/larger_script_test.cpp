// One script in the style of a game's procedures: classes, ByRef
// arguments, error handling and nested loops working together.

#include "script_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

// Judging by the expected string, the values of one Echo are joined by spaces and separate Echo
// calls are joined by "|".
TEST(LargerScript, InventoryAndPuzzleLogic) {
    // ScriptRun owns the engine whose LastError message is streamed when the comparison fails.
    ScriptRun run;
    // Traced: ReDim mItems(1) leaves room for two items, so the third Add finds mCount 2 > UBound
    // 1 and grows to mItems(4). TotalWeight is 2+3+1 = 6. Energy is 10-2-1-2 = 5, and the lamp
    // records 2 uses. inv(7) raises 9 with source Inventory, which On Error Resume Next keeps.
    // Grid cell (i,j) holds i*3+j. Mod 4 = 0 picks 0 at (0,0) and 4 at (1,1). Exit For at 7, cell
    // (2,1), leaves only the inner loop, so 8 at (2,2) is never reached.
    const QString code = QString::fromUtf8(R"vbs(
Option Explicit

Class Item
    Public Name, Weight
    Private mUses

    Private Sub Class_Initialize
        mUses = 0
    End Sub

    Public Property Get Uses
        Uses = mUses
    End Property

    Public Sub Use(ByRef energy)
        mUses = mUses + 1
        energy = energy - Weight
    End Sub
End Class

Class Inventory
    Private mItems()
    Private mCount

    Private Sub Class_Initialize
        ReDim mItems(1)
        mCount = 0
    End Sub

    Public Sub Add(name, weight)
        Dim it
        If mCount > UBound(mItems) Then ReDim Preserve mItems(mCount * 2)
        Set it = New Item
        it.Name = name
        it.Weight = weight
        Set mItems(mCount) = it
        mCount = mCount + 1
    End Sub

    Public Default Property Get Item(i)
        If i < 0 Or i >= mCount Then Err.Raise 9, "Inventory", "No item " & i
        Set Item = mItems(i)
    End Property

    Public Property Get Count
        Count = mCount
    End Property

    Public Function TotalWeight()
        Dim i
        TotalWeight = 0
        For i = 0 To mCount - 1
            TotalWeight = TotalWeight + mItems(i).Weight
        Next
    End Function
End Class

Dim inv, energy, i, j, grid(2, 2), found, text

Set inv = New Inventory
inv.Add "lamp", 2
inv.Add "rope", 3
inv.Add "key", 1
Echo inv.Count, inv.TotalWeight(), inv(1).Name

energy = 10
inv(0).Use energy
inv(2).Use energy
inv(0).Use energy
Echo energy, inv(0).Uses

On Error Resume Next
text = inv(7).Name
Echo Err.Number, Err.Source, Err.Description
Err.Clear
On Error GoTo 0

For i = 0 To 2
    For j = 0 To 2
        grid(i, j) = i * 3 + j
    Next
Next
found = ""
For i = 0 To 2
    For j = 0 To 2
        If grid(i, j) Mod 4 = 0 Then found = found & "(" & i & "," & j & ")"
        If grid(i, j) = 7 Then Exit For
    Next
Next
Echo found

Select Case inv(2).Name
    Case "lamp", "rope"
        Echo "wrong"
    Case "key"
        Echo "door opens"
End Select
)vbs");
    EXPECT_EQ(run.Run(code), QStringLiteral("3 6 rope|5 2|9 Inventory No item 7|(0,0)(1,1)|door opens"))
        << run.engine.LastError().message.toStdString();
}

} // namespace
} // namespace storyloom::vbs::testing
