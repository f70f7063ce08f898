/* Prints the pixels of a PNG file as 8-bit RGB on standard output, so that
   two files can be compared by what they show rather than by their bytes
   (palette or RGB, compression level). Used by outputs_digest.sh. */
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: png_pixels FILE.png\n");
        return 2;
    }
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        fprintf(stderr, "%s: %s\n", argv[1], image.message);
        return 1;
    }
    image.format = PNG_FORMAT_RGB;
    size_t size = PNG_IMAGE_SIZE(image);
    unsigned char* buffer = malloc(size);
    if (buffer == NULL || !png_image_finish_read(&image, NULL, buffer, 0, NULL)) {
        fprintf(stderr, "%s: %s\n", argv[1], image.message);
        return 1;
    }
    printf("%ux%u\n", image.width, image.height);
    fwrite(buffer, 1, size, stdout);
    free(buffer);
    return 0;
}
