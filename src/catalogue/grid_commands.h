#pragma once
// The catalogue grid's commands on main01: the first button row, the import
// launcher and the grid's double-click (record editor launcher).
class Main01;

namespace catalogue {

void addCommand(Main01& w);            // "新增": append an empty row, make it current
void deleteCommand(Main01& w);         // "删除": the current row leaves the grid
void deleteAllCommand(Main01& w);      // "批量删除": every row of ba001, committed at once
// "保存": write the grid's changes, retrieve every product and come back to the
// product that was current. False when the save failed (the grid keeps its edits).
bool saveCommand(Main01& w);
void jumpCommand(Main01& w);           // "跳转": the row number typed in sle_1
void previousCommand(Main01& w);       // "上一张"
void nextCommand(Main01& w);           // "下一张"
void importLauncher(Main01& w);        // "导入"
void recordEditorLauncher(Main01& w);  // double-click on the grid

} // namespace catalogue
