// Uses what only the highest layer defines: a function, a variable set to zero, one set to a
// value, and a constant. Each use is a fault of the link check.
int high_function();
extern int high_zeroed, high_set;
extern const int high_fixed;

int low_total() {
    return high_function() + high_zeroed + high_set + high_fixed;
}
