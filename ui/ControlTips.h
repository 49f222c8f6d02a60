#pragma once

class TForm1;

// Tooltips on the main window's buttons and check boxes that say what each does.
void AddControlTips(TForm1& form);
