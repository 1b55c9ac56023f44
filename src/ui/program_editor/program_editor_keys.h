#pragma once

namespace zeridud {

class ProgramEditorWindow;

// The program editor's keys and tooltips. Each key clicks the button it stands for.
void BindProgramEditorKeys(ProgramEditorWindow& window);

}  // namespace zeridud
