// Defines a function, a variable in each of the two data sections and a constant; uses what the
// layer below defines, which the link check lets through.
int low_function();
extern int low_value;

int high_function() {
    return low_function() + low_value;
}
int high_zeroed;
int high_set = 5;
extern const int high_fixed = 7;
