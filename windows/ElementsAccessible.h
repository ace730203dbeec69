#pragma once
// What a screen reader finds in the periodic table of a learner's elements: a list whose items are
// the drill's 33 elements, each named by what the table shows of it ("Sodium, capital N, a: 7 of 9
// right"), the one with the focus told as the arrow keys move it. The other elements are pictures
// and are left out.

// Installs the table's accessible interface; the table calls it as it is made.
void UseElementsAccessible();
