// What the lowest layer defines for the layers above.
int low_value = 3;

int low_function() {
    return low_value;
}
