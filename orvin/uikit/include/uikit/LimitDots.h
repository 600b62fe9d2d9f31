// Keeps the first n '.' characters of a text and removes every later one ("1.2.3.4", 1 ->
// "1.234").
#pragma once

void LimitDots(char* text, int n);
