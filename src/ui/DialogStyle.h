#pragma once

class QDialog;

// A fixed-size dialog without title-bar buttons, whose password boxes show "*".
void MakeFixedDialog(QDialog *dialog);
